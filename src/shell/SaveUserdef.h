#pragma once

class QWidget;
struct AppContext;
struct SharedState;

// Writes userdef.txt from the state fields. When the file cannot be written the
// user is told, the previous file stays as it was, and false is returned.
bool SaveUserdef(const AppContext& context, const SharedState& state, QWidget* parent);
