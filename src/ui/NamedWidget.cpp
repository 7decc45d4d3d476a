/*
 * Builds the named widgets the windows share. Text boxes get a validator that rewrites input
 * through WholeText::withoutLoneSurrogates and never rejects it. Display boxes are read-only and
 * take no focus. Combo boxes can show a prompt in place of a selection. Captions are tied to their
 * box for mnemonics and screen readers.
 */
#include "ui/NamedWidget.h"

#include "data/WholeText.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QValidator>

namespace {

class WholeCharacters : public QValidator {
public:
    using QValidator::QValidator;

    // Always returns Acceptable, so typing is never refused; the text is only rewritten. The
    // cursor moves back by the number of units the cleaning dropped before it. For example, at
    // position 5 with one unit dropped from the first five, it ends at 4.
    State validate(QString& input, int& position) const override
    {
        const QString whole = WholeText::withoutLoneSurrogates(input);
        if (whole.size() != input.size()) {
            position -= int(input.left(position).size() -
                            WholeText::withoutLoneSurrogates(input.left(position)).size());
            input = whole;
        }
        return Acceptable;
    }
};

} // namespace

QLineEdit* makeTextBox(QWidget* parent, const char* objectName)
{
    auto* box = makeNamed<QLineEdit>(parent, objectName);
    // The validator is parented to the box, so it is deleted with it.
    box->setValidator(new WholeCharacters(box));
    return box;
}

QLineEdit* makeDisplayBox(QWidget* parent, const char* objectName, Weight weight)
{
    auto* box = makeNamed<QLineEdit>(parent, objectName);
    box->setReadOnly(true);
    // With NoFocus, Tab skips the box.
    box->setFocusPolicy(Qt::NoFocus);
    if (weight == Weight::Bold) {
        QFont bold = box->font();
        bold.setBold(true);
        box->setFont(bold);
    }
    return box;
}

void showPromptText(QComboBox& box, const QString& prompt)
{
    // Index -1 clears the selection, so the placeholder can show.
    box.setCurrentIndex(-1);
    // An editable combo box shows the placeholder of its own line edit; one that cannot be typed
    // in uses the combo box's placeholder.
    if (QLineEdit* text = box.lineEdit()) {
        text->clear();
        text->setPlaceholderText(prompt);
    } else {
        box.setPlaceholderText(prompt);
    }
}

QLabel* makeCaption(const QString& text, QWidget& box, QWidget* parent)
{
    auto* caption = new QLabel(text, parent);
    caption->setBuddy(&box);
    // A list box one may type in holds a text box of its own, read aloud by
    // the same name.
    if (auto* list = qobject_cast<QComboBox*>(&box); list && list->lineEdit())
        list->lineEdit()->setAccessibleName(QString(text).remove(u'&').remove(u':').trimmed());
    return caption;
}
