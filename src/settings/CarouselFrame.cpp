/*
 * Builds the group box of one carousel: arrows on either side of a fixed-size picture, a centred
 * ID box below it, and a row with the tick, its label and the Setup button. Sizes are given in
 * twips and turned into pixels by Twips. The picture, the Setup button and the arrows keep their
 * space while hidden, so nothing shifts when they appear. Arrow clicks are passed on as the
 * frame's own signals, and showRow fills the picture, ID and tick for the row the window has
 * picked.
 */
#include "settings/CarouselFrame.h"

#include "ui/NamedWidget.h"
#include "ui/Twips.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

namespace {

// The pictures of sources and providers are 1800 x 720 twips.
constexpr int kPictureWidth = 1800;
constexpr int kPictureHeight = 720;
constexpr int kArrowSize = 330;
constexpr int kIdWidth = 1260;

// Returns the policy with retain-size-when-hidden set, so a hidden widget still holds its cell in
// the layout.
QSizePolicy keptWhenHidden(QSizePolicy policy)
{
    policy.setRetainSizeWhenHidden(true);
    return policy;
}

QToolButton* makeArrow(QWidget* parent, const char* name, Qt::ArrowType direction, const QString& tip)
{
    auto* arrow = makeNamed<QToolButton>(parent, name);
    arrow->setArrowType(direction);
    arrow->setToolTip(tip);
    arrow->setFixedSize(Twips::size(kArrowSize, kArrowSize));
    arrow->setSizePolicy(keptWhenHidden(arrow->sizePolicy()));
    return arrow;
}

} // namespace

CarouselFrame::CarouselFrame(const Names& names, const QString& title, QWidget* parent)
    : QGroupBox(title, parent)
    , m_previous(makeArrow(this, names.previous, Qt::LeftArrow, tr("Previous")))
    , m_next(makeArrow(this, names.next, Qt::RightArrow, tr("Next")))
    , m_picture(makeNamed<QLabel>(this, names.picture))
    , m_id(makeDisplayBox(this, names.id, Weight::Bold))
    , m_tick(makeNamed<QCheckBox>(this, names.tick))
    , m_setup(makeNamed<QPushButton>(this, names.setup, tr("Setup")))
{
    setObjectName(QString::fromLatin1(names.frame));

    m_picture->setFixedSize(Twips::size(kPictureWidth, kPictureHeight));
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setSizePolicy(keptWhenHidden(m_picture->sizePolicy()));
    m_picture->hide();

    m_id->setText(tr("< Select >"));
    m_id->setAlignment(Qt::AlignCenter);
    m_id->setFixedWidth(Twips::toPixels(kIdWidth));

    // The tick shows whether the row is connected; it starts disabled here.
    m_tick->setEnabled(false);
    m_setup->setSizePolicy(keptWhenHidden(m_setup->sizePolicy()));
    // The button is as wide as its caption plus 20 pixels, and fixed, so the tick row keeps its
    // shape.
    m_setup->setFixedWidth(m_setup->fontMetrics().horizontalAdvance(m_setup->text()) + 20);
    m_setup->hide();

    auto* tickLabel = makeNamed<QLabel>(this, names.tickLabel, tr("Add to Processor"));
    tickLabel->setBuddy(m_tick);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(4, 2, 4, 4);
    layout->setVerticalSpacing(4);
    layout->addWidget(m_previous, 0, 0, Qt::AlignVCenter);
    // The picture and the ID span columns 1 and 2, which share the stretch, so they stay centred
    // between the arrows in columns 0 and 3.
    layout->addWidget(m_picture, 0, 1, 1, 2, Qt::AlignCenter);
    layout->addWidget(m_next, 0, 3, Qt::AlignVCenter);
    layout->addWidget(m_id, 1, 1, 1, 2, Qt::AlignCenter);
    auto* tickRow = new QHBoxLayout;
    tickRow->addWidget(tickLabel);
    tickRow->addWidget(m_tick);
    tickRow->addStretch();
    tickRow->addWidget(m_setup);
    layout->addLayout(tickRow, 2, 0, 1, 4);
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(2, 1);
    // A larger window leaves the room below the carousel.
    layout->setRowStretch(3, 1);

    // The frame only re-emits the clicks; stepping the rows is up to whoever listens.
    connect(m_next, &QToolButton::clicked, this, &CarouselFrame::nextClicked);
    connect(m_previous, &QToolButton::clicked, this, &CarouselFrame::previousClicked);
}

void CarouselFrame::showRow(int id, bool connected, const QString& tip, const QString& pictureFile)
{
    m_id->setText(QString::number(id));
    m_tick->setChecked(connected);
    m_picture->setToolTip(tip);
    m_picture->setPixmap(QPixmap(pictureFile));
    // The picture stays hidden until the first row is shown, while its space is kept.
    m_picture->show();
}

// Hidden arrows keep their size, so the picture does not move sideways.
void CarouselFrame::setArrowsVisible(bool visible)
{
    m_previous->setVisible(visible);
    m_next->setVisible(visible);
}
