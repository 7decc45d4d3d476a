#pragma once

class QWidget;
struct AppContext;

namespace Tutorial {

// Shows the tutorial in a window of the program's own, over parent, so that
// it opens on every machine whether or not the desktop has a handler for
// HTML files.
void open(const AppContext& context, QWidget* parent);

} // namespace Tutorial
