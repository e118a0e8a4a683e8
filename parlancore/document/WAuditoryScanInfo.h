#pragma once
#include <QObject>
#include <QString>

class WXmlSerializer;

// What a grid cell announces while a switch scanner highlights it: nothing,
// its own text spoken, a custom text spoken, or a sound file played. A
// small value held by every grid cell and saved with it as "AuditoryData".
class WAuditoryScanInfo : public QObject
{
    Q_OBJECT
public:
    enum AuditoryMode { None = 1, CellText = 2, CustomText = 4, SoundFile = 8 };
    Q_ENUM(AuditoryMode)

    explicit WAuditoryScanInfo(QObject* parent = nullptr);
    WAuditoryScanInfo(const WAuditoryScanInfo& other);
    WAuditoryScanInfo& operator=(const WAuditoryScanInfo& other);
    ~WAuditoryScanInfo() override;

    int auditoryMode() const { return m_mode; }
    void setAuditoryMode(int mode) { m_mode = mode; }
    QString customText() const { return m_customText; }
    void setCustomText(const QString& text) { m_customText = text; }
    QString displayFilename() const { return m_displayFilename; }
    QString soundFile() const { return m_soundFile; }
    void setSoundFile(const QString& file, const QString& displayName);
    // "INVALID" with no cue, empty for the cell's text, the custom text, or
    // the sound's display name.
    QString auditoryField() const;
    // Back to no cue.
    void reset();
    // The cell's own text, all texts empty.
    void clear();

    void saveData(WXmlSerializer& s) const;
    bool loadData(WXmlSerializer& s);

private:
    int m_mode = None;
    QString m_customText = QStringLiteral("INVALID");
    QString m_displayFilename;
    QString m_soundFile;
};
