/*
 * Declares the path line used to edit file names. It keeps the path as a QFileInfo next to the
 * settings for the dialog and the display. Of the setters, those for the path and the display mode
 * renew the shown text themselves; after a change of start folder or save mode the caller has to
 * run updateTextField() to see its effect.
 */
#pragma once
#include <QFileInfo>
#include <QIcon>
#include <QString>
#include <QWidget>

class QLineEdit;
class QToolButton;

// A read-only line showing a file path with a button that opens a file
// dialog. The path is shown absolute, relative to the start folder, or
// relative only when it lies in the start folder.
class WFileBrowserLineEdit : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(LineEditDisplayMode lineEditDisplayMode READ lineEditDisplayMode WRITE setLineEditDisplayMode)
    Q_PROPERTY(QIcon browseIcon READ browseIcon WRITE setBrowseIcon)
    Q_PROPERTY(QString startDirectory READ startDirectory WRITE setStartDirectory)
    Q_PROPERTY(QString filePath READ filePath WRITE setFilePath)
    Q_PROPERTY(QFileInfo fileInfo READ fileInfo WRITE setFileInfo)
    Q_PROPERTY(QString fileFilter READ fileFilter WRITE setFileFilter)
    Q_PROPERTY(QString fileDialogTitle READ fileDialogTitle WRITE setFileDialogTitle)
    Q_PROPERTY(bool saveMode READ saveMode WRITE setSaveMode)
public:
    enum LineEditDisplayMode { AbsolutePath = 0, RelativePath = 1, RelativeIfInStartDirectory = 2 };
    Q_ENUM(LineEditDisplayMode)

    explicit WFileBrowserLineEdit(QWidget* parent = nullptr);
    ~WFileBrowserLineEdit() override;

    LineEditDisplayMode lineEditDisplayMode() const { return m_displayMode; }
    QIcon browseIcon() const;
    QString startDirectory() const { return m_startDirectory; }
    // The absolute path of an existing chosen file, else empty.
    QString filePath() const;
    // Also holds a path that does not exist, unlike filePath().
    QFileInfo fileInfo() const { return m_fileInfo; }
    QString fileFilter() const { return m_fileFilter; }
    QString fileDialogTitle() const { return m_fileDialogTitle; }
    bool saveMode() const { return m_saveMode; }
    QLineEdit* textField() const { return m_textField; }

public slots:
    void setLineEditDisplayMode(WFileBrowserLineEdit::LineEditDisplayMode mode);
    void setBrowseIcon(const QIcon& icon);
    void setStartDirectory(const QString& dir) { m_startDirectory = dir; }
    // Goes through setFileInfo(), so valueChanged() is emitted; block the signals to fill the line
    // silently.
    void setFilePath(const QString& path) { setFileInfo(QFileInfo(path)); }
    void setFileInfo(const QFileInfo& info);
    void setFileFilter(const QString& filter) { m_fileFilter = filter; }
    void setFileDialogTitle(const QString& title) { m_fileDialogTitle = title; }
    // Chooses between the save and the open dialog, and whether a missing file's name may be
    // shown.
    void setSaveMode(bool on) { m_saveMode = on; }
    void showFileDialog();
    void updateTextField();

signals:
    // Carries the absolute path with forward slashes, not the shown text.
    void valueChanged(const QString& text);

private slots:
    void slotEditingFinished();

private:
    // Both are children of this widget, which deletes them.
    QLineEdit* m_textField;
    QToolButton* m_browseButton;
    LineEditDisplayMode m_displayMode = AbsolutePath;
    QString m_startDirectory;
    QFileInfo m_fileInfo;
    QString m_fileFilter;
    QString m_fileDialogTitle;
    bool m_saveMode = false;
};
