#pragma once

#include "ui/Message.h"

#include <QString>

#include <optional>

class ProgramFolder;
struct AppContext;
class SettingsDatabase;

// Where an export may write: a CSV file (a PDF file for a closing), never one
// of the program's own files nor a source program's database, whatever link
// leads there. A slip in a file name or a script must not replace the bill
// register or the payment journal with a list.
namespace ExportTarget {

enum class Kind { Csv, Pdf };

// Why no export may be written to target; none when one may. settings
// locates the source programs' databases; without it only the own register's
// is known.
std::optional<Message> refusal(const QString& target, const ProgramFolder& folder,
                               const SettingsDatabase* settings, Kind kind = Kind::Csv);
// The same for a window's export, with the windows' settings database.
std::optional<Message> refusal(const QString& target, const AppContext& context, Kind kind = Kind::Csv);

} // namespace ExportTarget
