/*
 * Stores updated user definitions: the file is written first, and the shared state takes the new
 * values only after the write succeeded, so the two never disagree.
 */
#include "settings/SaveUserdef.h"

#include "core/AppContext.h"
#include "core/ProgramFolder.h"
#include "core/SharedState.h"
#include "core/UserdefFile.h"
#include "ui/Prompt.h"

#include <QCoreApplication>
#include <QDir>

bool SaveUserdef(const AppContext& context, SharedState& state, const UserDefinitions& updated,
                 QWidget* parent)
{
    const QString path = context.folder.userdefFile();
    // write returns no value on success and the reason text on failure.
    const auto failure = UserdefFile::write(path, updated);
    if (!failure) {
        state.userdef = updated;
        return true;
    }
    // Names the file in native separators along with the reason, and says the previous settings
    // stay, under the title "Save failed".
    context.prompt.warning(
        parent,
        Message("SaveUserdef",
                QT_TRANSLATE_NOOP("SaveUserdef", "The settings could not be saved to %1 (%2)."))
                .arg(QDir::toNativeSeparators(path), *failure) +
            kLineBreak +
            Message("SaveUserdef",
                    QT_TRANSLATE_NOOP("SaveUserdef", "The previous settings are kept; your last "
                                                     "change is not stored.")),
        QCoreApplication::translate("SaveUserdef", "Save failed"));
    return false;
}
