#include "help/Tutorial.h"

#include "core/AppContext.h"
#include "core/ProgramFolder.h"

#include <QCoreApplication>
#include <QShortcut>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace Tutorial {

namespace {

constexpr QSize kWindowSize(820, 620);

} // namespace

void open(const AppContext& context, QWidget* parent)
{
    // A window of its own, not a dialog: it stays open beside the program.
    auto* window = new QWidget(parent, Qt::Window);
    window->setObjectName(QStringLiteral("TutorialWindow"));
    window->setWindowTitle(QCoreApplication::translate("Tutorial", "VAZ Pay Tutorial"));
    window->setAttribute(Qt::WA_DeleteOnClose);
    auto* page = new QWebEngineView(window);
    page->setObjectName(QStringLiteral("TutorialPage"));
    (new QVBoxLayout(window))->addWidget(page);
    window->setContentsMargins(0, 0, 0, 0);
    // In the windows' language where the program folder has it: the
    // translation names its page.
    page->load(QUrl::fromLocalFile(context.folder.inWindowLanguage(
        QStringLiteral("tutorial"),
        QCoreApplication::translate("Tutorial", "index.htm", "the tutorial's page in this language"),
        QStringLiteral("index.htm"))));
    // Escape closes it, as it closes the program's dialogs.
    auto* escape = new QShortcut(QKeySequence::Cancel, window);
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, window, &QWidget::close);
    window->resize(kWindowSize);
    window->show();
}

} // namespace Tutorial
