/*
 * Builds the shared parts of the setup wizard's windows: the step text and the highlighted line
 * that shows it.
 */
#include "settings/SetupWizard.h"

#include "ui/Highlight.h"
#include "ui/NamedWidget.h"

#include <QCoreApplication>
#include <QLabel>

namespace SetupWizard {

QString stepText(int step, const QString& instruction)
{
    // With step 2 and kSteps 4 this reads "Step 2 of 4: " followed by the instruction.
    return QCoreApplication::translate("SetupWizard", "Step %1 of %2: %3")
        .arg(step)
        .arg(kSteps)
        .arg(instruction);
}

QLabel* makeStepLine(QWidget& window)
{
    auto* line = makeNamed<QLabel>(&window, "lblWizardStep");
    QFont bold = line->font();
    bold.setBold(true);
    line->setFont(bold);
    line->setWordWrap(true);
    line->setMargin(6);
    // Auto-fill is needed for the highlight colour set as the Window role to be painted behind the
    // text.
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, Highlight::kColour);
    line->setPalette(palette);
    line->hide();
    return line;
}

} // namespace SetupWizard
