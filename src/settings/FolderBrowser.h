#pragma once

#include <QGroupBox>

class Prompt;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QFileSystemModel;
class QPushButton;
class QTreeView;

// The settings window's folder browser: a list of places (the home folder and
// the mounted volumes) and a folder tree, in which the merchant looks for the
// database file of a source program. A folder that holds the file, by its
// exact name, offers Save as soon as it is chosen; Enter or a double-click on
// a folder also says whether the file is there. Moving through the tree with
// the arrows never shows a message.
class FolderBrowser : public QGroupBox {
    Q_OBJECT

public:
    FolderBrowser(Prompt& prompt, QWidget* parent);

    // The exact, case-sensitive name of the file to find.
    void setFileName(const QString& fileName);
    // Back at the home folder, nothing found.
    void reset();
    // As reset, but at the folder given, chosen and shown; hidden folders
    // are shown when it lies in one.
    void openAt(const QString& folder);

    // True when the chosen folder holds the file.
    bool fileFound() const { return m_fileFound; }
    QString chosenFolder() const { return m_chosenFolder; }

    QPushButton& saveButton() const { return *m_save; }
    QPushButton& closeButton() const { return *m_close; }

signals:
    void fileFoundIn(const QString& folder);

private:
    void fillPlaces();
    void placeChosen(int index);
    // Shows the place in the folder tree; asks to retry while it cannot be read.
    void pointAt(QString place);
    void showTreeAt(const QString& folder);
    // Stands at the folder the browser opened at, picked and in sight, as
    // far as the tree has read the folders above it.
    void revealOpenedFolder();
    // Looks for the file in the folder chosen, without a word.
    void folderChosen(const QString& folder);
    // Enter or a double-click: chooses the folder and says what it holds.
    void folderChecked(const QString& folder);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showHiddenFolders(bool shown);

    Prompt& m_prompt;
    QString m_fileName;
    QString m_chosenFolder;
    bool m_fileFound = false;
    bool m_showingPlace = false;
    // The folder the browser opened at, until the tree has read far enough to show it.
    QString m_openedFolder;

    QComboBox* m_places;
    QFileSystemModel* m_folders;
    QTreeView* m_tree;
    QCheckBox* m_showHidden;
    QLineEdit* m_shownPath;
    QPushButton* m_save;
    QPushButton* m_close;
};
