#include "help/Tutorial.h"

#include "platform/Desktop.h"
#include "shell/AppContext.h"
#include "shell/ProgramFolder.h"

namespace Tutorial {

void open(const AppContext& context)
{
    context.desktop.open(QUrl::fromLocalFile(context.folder.tutorialIndex()));
}

} // namespace Tutorial
