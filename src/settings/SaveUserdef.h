#pragma once

class QWidget;
struct AppContext;
struct SharedState;
struct UserDefinitions;

// Writes userdef.txt with the updated values and, once they are stored, makes
// them the state fields. When the file cannot be written the user is told,
// the previous file and the state fields stay as they were, and false is
// returned.
bool SaveUserdef(const AppContext& context, SharedState& state, const UserDefinitions& updated,
                 QWidget* parent);
