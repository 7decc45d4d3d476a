/*
 * Writes the given user definitions to the program folder's userdef file and copies them into the
 * shared state only when the write succeeds; on failure the user is warned with the path and the
 * reason, state.userdef keeps its old value, and false is returned.
 */
#include "shell/SaveUserdef.h"

#include "shell/AppContext.h"
#include "shell/ProgramFolder.h"
#include "shell/Prompt.h"
#include "shell/SharedState.h"
#include "shell/UserdefFile.h"

#include <QDir>

bool SaveUserdef(const AppContext& context, SharedState& state, const UserDefinitions& updated,
                 QWidget* parent)
{
    const QString path = context.folder.userdefFile();
    const auto failure = UserdefFile::write(path, updated);
    if (!failure) {
        // The state changes only after the file is written, so memory never holds settings the
        // file lacks.
        state.userdef = updated;
        return true;
    }
    context.prompt.warning(
        parent,
        QStringLiteral("The settings could not be saved to %1 (%2).")
                .arg(QDir::toNativeSeparators(path), *failure) +
            QLatin1String(kPromptLineBreak) +
            QStringLiteral("The previous settings are kept; your last change is not stored."),
        QStringLiteral("Save failed"));
    return false;
}
