#pragma once
#include <QDialog>
#include <QString>

// The colour converter's one window: choosing a .mox wordlist converts it
// and saves the converted entries beside it with "_co" added to its name.
class CAtstripDlg : public QDialog
{
    Q_OBJECT
public:
    // What happened to a chosen wordlist.
    enum class Outcome { Written, CannotOpen, Damaged, NothingConverted, CannotWrite };

    // settingsFile: the INI file that remembers the folder last chosen;
    // defaultFolder: where the first choice starts.
    CAtstripDlg(const QString& settingsFile, const QString& defaultFolder, QWidget* parent = nullptr);

    static QString CannotOpenText();
    static QString DamagedText();
    static QString NothingConvertedText();
    static QString FinishedText();
    static QString CannotWriteText(const QString& path);

    QString LastWordPath() const;

    // Converts the list at path, telling the user how it went.
    Outcome ProcessWordlist(const QString& path);

public slots:
    // "Choose word list": the open-file dialog, then the conversion.
    void OnChooseWordlist();

private:
    void tell(const QString& text);

    QString m_settingsFile;
    QString m_defaultFolder;
};
