#pragma once

#include <QColor>

class QAbstractButton;

// The button of the open secondary window, the Setup Wizard button and the
// wizard's Next buttons carry the highlight colour 11919852 (0xBBGGRR).
namespace Highlight {

inline const QColor kColour{236, 225, 181};

void mark(QAbstractButton& button);
void clear(QAbstractButton& button);
bool isMarked(const QAbstractButton& button);

} // namespace Highlight
