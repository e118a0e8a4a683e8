#pragma once
#include "WAuditoryScanInfo.h"

#include <QDialog>
#include <QList>
#include <QPointer>

class QDialogButtonBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class WScannableCell;

// Edits the auditory cue of one or more cells: their own text, a custom
// text, or a sound file. It shows the last cell's cue; accepting gives every
// listed cell the same cue, straight into the cells.
class WSwitchSoundDialog : public QDialog
{
    Q_OBJECT
public:
    explicit WSwitchSoundDialog(QWidget* parent = nullptr);
    ~WSwitchSoundDialog() override;

    void setCells(const QList<WScannableCell*>& cells);
    const WAuditoryScanInfo& workingCue() const { return m_cue; }
    // The full path of a chosen sound file; only .wav and .mp3 are taken.
    bool chooseSoundFile(const QString& path);

    QRadioButton* cellSpeechButton() const { return m_cellSpeech; }
    QRadioButton* customSpeechButton() const { return m_customSpeech; }
    QRadioButton* soundButton() const { return m_soundButton; }
    QLineEdit* textSpeechEdit() const { return m_textEdit; }
    QLineEdit* filenameEdit() const { return m_fileEdit; }
    QPushButton* fileButton() const { return m_fileButton; }

public slots:
    void reset();
    void setupDialog();
    void accept() override;
    void filenameDlg();

protected:
    void showEvent(QShowEvent* event) override;
    // Shows a warning to the user (a message box).
    virtual void warn(const QString& text);

private:
    void setupFields();

    QRadioButton* m_cellSpeech;
    QRadioButton* m_customSpeech;
    QRadioButton* m_soundButton;
    QLineEdit* m_textEdit;
    QLineEdit* m_fileEdit;
    QPushButton* m_fileButton;
    QDialogButtonBox* m_buttons;
    WAuditoryScanInfo m_cue;
    QString m_chosenFile;
    QList<QPointer<WScannableCell>> m_cells;
};
