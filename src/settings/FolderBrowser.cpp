/*
 * Lets the merchant browse folders for a file of a set name. A list of places from MountedVolumes
 * sets the root of a QFileSystemModel tree, and choosing a folder tests it for the file by exact
 * name. A folder is chosen when the current item changes or on a click; a double-click or Enter
 * goes through folderChecked, which also reports the result. The model reads folders in the
 * background, so openAt records its target in m_openedFolder, and revealOpenedFolder tries again
 * on each directoryLoaded. m_showingPlace is raised while the code moves the current item itself,
 * so those moves are not taken as the merchant's choice.
 */
#include "settings/FolderBrowser.h"

#include "platform/MountedVolumes.h"
#include "ui/NamedWidget.h"
#include "ui/Prompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Holds the file of exactly this name, letter case included, even on a file
// system that ignores case.
bool holdsFile(const QString& folder, const QString& fileName)
{
    // entryList gives exact names, so a file that differs only in letter case does not match, and
    // an empty name never matches.
    return !fileName.isEmpty() &&
           QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System).contains(fileName);
}

// A folder whose path passes through a hidden one (~/.wine/drive_c/...).
bool liesInHiddenFolder(const QString& folder)
{
    // cleanPath folds away "." and ".." first, so "/home/u/./x" is not counted as hidden.
    const QStringList parts = QDir::cleanPath(folder).split(u'/', Qt::SkipEmptyParts);
    return std::any_of(parts.begin(), parts.end(), [](const QString& part) { return part.startsWith(u'.'); });
}

} // namespace

FolderBrowser::FolderBrowser(Prompt& prompt, QWidget* parent)
    : QGroupBox(parent)
    , m_prompt(prompt)
    , m_places(makeNamed<QComboBox>(this, "Drive1"))
    , m_folders(new QFileSystemModel(this))
    , m_tree(makeNamed<QTreeView>(this, "Dir1"))
    , m_showHidden(makeNamed<QCheckBox>(this, "chkShowHidden", tr("Show hidden folders")))
    , m_shownPath(makeDisplayBox(this, "txtChosenFolder", Weight::Normal))
    , m_save(makeNamed<QPushButton>(this, "cmdSaveBase", tr("Save")))
    , m_close(makeNamed<QPushButton>(this, "cmdBrowseClose", tr("Close")))
{
    setObjectName(QStringLiteral("FrameBaseBrowse"));
    setAutoFillBackground(true);

    // The places list is hidden while the file is found; keeping its space stops the tree from
    // jumping.
    QSizePolicy placesPolicy = m_places->sizePolicy();
    placesPolicy.setRetainSizeWhenHidden(true);
    m_places->setSizePolicy(placesPolicy);

    m_folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_folders->setReadOnly(true);
    m_tree->setModel(m_folders);
    // Only the name column is shown.
    for (int column = 1; column < m_folders->columnCount(); ++column)
        m_tree->hideColumn(column);
    m_tree->setHeaderHidden(true);
    m_tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_tree->header()->setStretchLastSection(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_showHidden);
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(m_places);
    layout->addWidget(m_tree, 1);
    layout->addWidget(m_shownPath);
    layout->addLayout(buttons);

    connect(m_places, &QComboBox::activated, this, &FolderBrowser::placeChosen);
    connect(m_showHidden, &QCheckBox::toggled, this, &FolderBrowser::showHiddenFolders);
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                // Moves made by showTreeAt and revealOpenedFolder raise m_showingPlace and are
                // ignored here.
                if (!m_showingPlace && current.isValid())
                    folderChosen(m_folders->filePath(current));
            });
    // The folder the browser opened at is chosen by clicking it.
    connect(m_tree, &QTreeView::clicked, this, [this](const QModelIndex& clicked) {
        // A click on the item that is already current changes nothing, so currentChanged stays
        // silent; this handler catches that click, and skips a folder that is already chosen so it
        // is not checked twice.
        if (clicked.isValid() && m_folders->filePath(clicked) != m_chosenFolder)
            folderChosen(m_folders->filePath(clicked));
    });
    connect(m_tree, &QTreeView::doubleClicked, this, [this](const QModelIndex& clicked) {
        if (clicked.isValid())
            folderChecked(m_folders->filePath(clicked));
    });
    // The folders are read in the background, one level after another: each
    // level read on the way brings the opened folder nearer.
    connect(m_folders, &QFileSystemModel::directoryLoaded, this, [this](const QString& loaded) {
        if (m_openedFolder.isEmpty())
            return;
        revealOpenedFolder();
        // Once the parent of the opened folder is loaded, its index exists and the wait ends. For
        // "/home/u/docs", it ends when "/home/u" is loaded.
        if (QFileInfo(m_openedFolder).path() == loaded)
            m_openedFolder.clear();
    });
    // Lets eventFilter catch Enter in the tree.
    m_tree->installEventFilter(this);
    reset();
}

void FolderBrowser::setFileName(const QString& fileName)
{
    m_fileName = fileName;
    setTitle(fileName);
}

void FolderBrowser::fillPlaces()
{
    m_places->clear();
    // The text is the native form; the data keeps the path as MountedVolumes gives it, and openAt
    // and pointAt compare against the data.
    for (const QString& place : MountedVolumes::list())
        m_places->addItem(QDir::toNativeSeparators(place), place);
}

void FolderBrowser::reset()
{
    fillPlaces();
    m_places->setCurrentIndex(0);
    m_places->show();
    m_save->hide();
    m_fileFound = false;
    m_chosenFolder.clear();
    m_shownPath->clear();
    // Each reset roots the tree at the home folder.
    showTreeAt(QDir::homePath());
}

void FolderBrowser::openAt(const QString& folder)
{
    // reset comes first, so a folder that is missing or not a directory leaves a clean view of the
    // home folder.
    reset();
    const QString path = QDir::fromNativeSeparators(folder);
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return;
    // Ticking the box fires toggled and so showHiddenFolders, letting the hidden parts of the path
    // appear in the tree.
    if (liesInHiddenFolder(path))
        m_showHidden->setChecked(true);
    // The place that holds it: the longest of the listed ones it lies under.
    int holder = -1;
    for (int index = 0; index < m_places->count(); ++index) {
        const QString place = m_places->itemData(index).toString();
        // With places "/" and "/media/usb", "/media/usb/data" lies under both, and the longer one
        // wins. The added slash keeps "/media/usbkey" from counting as lying under "/media/usb".
        const bool under = path == place || path.startsWith(place.endsWith(u'/') ? place : place + u'/');
        if (under && (holder < 0 || place.size() > m_places->itemData(holder).toString().size()))
            holder = index;
    }
    // When no place holds the folder, the view stays at home.
    if (holder < 0)
        return;
    m_places->setCurrentIndex(holder);
    showTreeAt(m_places->itemData(holder).toString());
    m_openedFolder = path;
    // The index may not exist yet; directoryLoaded calls this again as the levels are read.
    revealOpenedFolder();
    // The path is shown but not chosen, so m_chosenFolder stays empty and Save stays hidden until
    // the merchant picks a folder.
    m_shownPath->setText(QDir::toNativeSeparators(path));
}

void FolderBrowser::revealOpenedFolder()
{
    const QModelIndex opened = m_folders->index(m_openedFolder);
    if (!opened.isValid())
        return;
    // The flag stops currentChanged from treating this move as a choice.
    m_showingPlace = true;
    m_tree->setCurrentIndex(opened);
    m_tree->scrollTo(opened, QAbstractItemView::PositionAtCenter);
    m_showingPlace = false;
}

void FolderBrowser::showHiddenFolders(bool shown)
{
    // An empty Filters() adds nothing, so hidden folders drop out again when the box is cleared.
    m_folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | (shown ? QDir::Hidden : QDir::Filters()));
}

void FolderBrowser::placeChosen(int index)
{
    pointAt(m_places->itemData(index).toString());
}

void FolderBrowser::pointAt(QString place)
{
    // Repeats until the place can be read or the merchant gives up.
    for (;;) {
        const QString reason = MountedVolumes::unreadableReason(place);
        if (reason.isEmpty()) {
            showTreeAt(place);
            return;
        }
        QString shownPlace = QDir::toNativeSeparators(place);
        // Trailing separators are trimmed while more than one character is left, so "/media/usb/"
        // becomes "/media/usb" and the message adds one separator back.
        while (shownPlace.size() > 1 && shownPlace.endsWith(QDir::separator()))
            shownPlace.chop(1);
        const Prompt::Answer answer = m_prompt.ask(this, {Prompt::Icon::Critical, reason,
                                                          tr("Please check or insert device ") + shownPlace +
                                                              QDir::separator() + tr("  and try again"),
                                                          Prompt::Buttons::RetryCancel});
        // Any answer but Retry goes back to the home folder with a fresh list of places.
        if (answer != Prompt::Answer::Retry) {
            fillPlaces();
            m_places->setCurrentIndex(0);
            showTreeAt(QDir::homePath());
            return;
        }
        // The list is read again, since a device may have been inserted, and the place is
        // reselected if it is still listed. The next pass tests the same place either way.
        fillPlaces();
        if (const int listed = m_places->findData(place); listed >= 0)
            m_places->setCurrentIndex(listed);
    }
}

void FolderBrowser::showTreeAt(const QString& folder)
{
    // Clears the pending opened folder, so a late directoryLoaded cannot move the new tree.
    m_openedFolder.clear();
    m_showingPlace = true;
    m_tree->setRootIndex(m_folders->setRootPath(folder));
    // No folder is picked in the new root.
    m_tree->setCurrentIndex({});
    m_showingPlace = false;
}

void FolderBrowser::folderChosen(const QString& folder)
{
    // A choice by the merchant ends any wait to reveal the opened folder.
    m_openedFolder.clear();
    m_chosenFolder = folder;
    m_shownPath->setText(QDir::toNativeSeparators(folder));
    m_fileFound = holdsFile(folder, m_fileName);
    m_save->setVisible(m_fileFound);
    // The places list is hidden while Save is offered.
    m_places->setVisible(!m_fileFound);
    if (m_fileFound)
        emit fileFoundIn(folder);
}

void FolderBrowser::folderChecked(const QString& folder)
{
    folderChosen(folder);
    // The full path is built for both messages, whether or not the file is there.
    const QString file = QDir::toNativeSeparators(QDir(folder).filePath(m_fileName));
    if (m_fileFound)
        m_prompt.information(this, tr("The file was found at:") + kLineBreak + file);
    else
        m_prompt.information(this, tr("The file is not in this folder:") + kLineBreak + file);
}

bool FolderBrowser::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the tree checks its folder; it never reaches the window's
    // default button.
    if (watched == m_tree && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter is taken only while a folder is current; otherwise it passes on to the group box.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_tree->currentIndex().isValid()) {
            folderChecked(m_folders->filePath(m_tree->currentIndex()));
            return true;
        }
    }
    return QGroupBox::eventFilter(watched, event);
}
