/*
 * Builds the help dialog. It shows the version, the company e-mail from the shared state, the
 * maker's web site as a link and the error log's path, with buttons for the tutorial and for
 * closing. m_context is kept because the button handlers use it after the constructor returns.
 */
#include "help/VazHelp.h"

#include "core/AppContext.h"
#include "core/AppInfo.h"
#include "core/AppSettings.h"
#include "core/ProgramFolder.h"
#include "core/SharedState.h"
#include "help/Tutorial.h"
#include "platform/Desktop.h"
#include "ui/LinkLabel.h"
#include "ui/NamedWidget.h"
#include "ui/SecondaryWindow.h"
#include "ui/WindowSize.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

VazHelp::VazHelp(const AppContext& context, const SharedState& state, QWidget* parent)
    : QDialog(parent)
    , m_context(context)
{
    SecondaryWindow::setUp(*this, "VazHelp", tr(" VAZ Help"));

    auto* imgQwlogo = makeNamed<QLabel>(this, "imgQwlogo");
    imgQwlogo->setPixmap(QPixmap(QStringLiteral(":/ui/logo.png")));
    auto* lbSwV = makeNamed<QLabel>(this, "lbSwV", AppInfo::versionLabel());
    QFont titleFont = lbSwV->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    lbSwV->setFont(titleFont);

    auto* lbUserM = makeNamed<QLabel>(this, "lbUserM", tr("Email:"));
    auto* lbEmail = makeNamed<QLabel>(this, "lbEmail", state.userdef.txtTempComEmail);
    lbEmail->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The merchant's own address, not the maker's.
    const QString ownAddress = tr("Your company's e-mail address, as set in Company Details");
    lbUserM->setToolTip(ownAddress);
    lbEmail->setToolTip(ownAddress);

    // Read once; the link shows this address and its click handler opens the same captured copy.
    const QUrl webSite = context.settings.makerWebSite();
    auto* lbQWWeb = makeNamed<LinkLabel>(this, "lbQWWeb", webSite.toString());

    // The file a merchant sends along when asking for help.
    auto* lbLog = makeNamed<QLabel>(this, "lbLog", tr("Error log:"));
    auto* lbLogFile =
        makeNamed<QLabel>(this, "lbLogFile", QDir::toNativeSeparators(context.folder.errorLog()));
    // The path is selectable so the merchant can copy it; word wrap keeps a long path from
    // widening the dialog.
    lbLogFile->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lbLogFile->setWordWrap(true);

    auto* image2 = makeNamed<QLabel>(this, "Image2");
    image2->setPixmap(QPixmap(QStringLiteral(":/ui/card.png")));

    auto* cmdTutorial = makeNamed<QPushButton>(this, "cmdTutorial", tr("&Tutorial"));
    auto* cmdClose = makeNamed<QPushButton>(this, "cmdClose", tr("&Close"));

    auto* layout = new QGridLayout(this);
    // The logo spans rows 0 and 1 in column 0. Column 2 and row 4 take the spare space, so the
    // buttons sit at the bottom right.
    layout->addWidget(imgQwlogo, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(lbSwV, 0, 1, 1, 2);
    layout->addWidget(lbUserM, 1, 1);
    layout->addWidget(lbEmail, 1, 2);
    layout->addWidget(lbQWWeb, 2, 1, 1, 2);
    layout->addWidget(lbLog, 3, 1, Qt::AlignTop);
    layout->addWidget(lbLogFile, 3, 2, Qt::AlignTop);
    layout->addWidget(image2, 4, 0, Qt::AlignBottom);
    layout->addWidget(cmdTutorial, 4, 1, Qt::AlignBottom);
    layout->addWidget(cmdClose, 4, 2, Qt::AlignBottom | Qt::AlignRight);
    layout->setColumnStretch(2, 1);
    layout->setRowStretch(4, 1);
    WindowSize::fit(*this, SecondaryWindow::smallest(), context.folder.windowSizesFile());

    // The tutorial window takes this dialog as its parent. It is still a window of its own,
    // deleted when it is closed or when this dialog is destroyed.
    connect(cmdTutorial, &QPushButton::clicked, this, [this] { Tutorial::open(m_context, this); });
    connect(lbQWWeb, &LinkLabel::clicked, this, [this, webSite] { m_context.desktop.open(webSite); });
    // Close rejects, so closing through the button reports no acceptance.
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}
