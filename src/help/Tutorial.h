#pragma once

struct AppContext;

namespace Tutorial {

// Opens the tutorial's first page with the desktop's default handler.
void open(const AppContext& context);

} // namespace Tutorial
