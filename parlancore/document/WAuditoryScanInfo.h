#pragma once
#include <QObject>
#include <QString>

class WXmlSerializer;

// What a cell announces when the auditory scan highlights it: its own text
// spoken, a custom text spoken, or a sound file played. Saved with the cell
// as the element "AuditoryData".
class WAuditoryScanInfo : public QObject
{
    Q_OBJECT
public:
    enum AuditoryScanMode { AuditoryInvalid = 1, AuditoryCellText = 2, AuditoryCustomText = 4, AuditorySoundFile = 8 };
    Q_ENUM(AuditoryScanMode)

    explicit WAuditoryScanInfo(QObject* parent = nullptr);
    WAuditoryScanInfo(const WAuditoryScanInfo& other);
    WAuditoryScanInfo& operator=(const WAuditoryScanInfo& other);
    ~WAuditoryScanInfo() override;

    int auditoryMode() const { return m_mode; }
    void setAuditoryMode(int mode) { m_mode = mode; }
    QString customSpeechText() const { return m_customText; }
    void setCustomSpeechText(const QString& text) { m_customText = text; }
    QString displayFilename() const { return m_displayFilename; }
    QString soundFile() const { return m_soundFile; }
    // Only an existing file is taken; the mode is not touched.
    void setSoundFile(const QString& path);

    // No cue (mode 1, custom text "INVALID").
    void reset() { initialize(); }
    // The cell's own text (mode 2, all texts empty).
    void clear();
    bool isValid() const { return m_mode != AuditoryInvalid; }
    // One text that stands for the cue.
    QString auditoryField() const;

    static QString pelresSoundMarker() { return m_szPelresourcesSoundDirMarker; }
    static QString encodeFilename(const QString& path);
    static QString decodeFilename(const QString& path);

    virtual void saveData(WXmlSerializer& s) const;
    virtual bool loadData(WXmlSerializer& s);

    static const QString m_szPelresourcesSoundDirMarker;

private:
    void initialize();
    void copy(const WAuditoryScanInfo& other);

    int m_mode = AuditoryInvalid;
    QString m_customText;
    QString m_displayFilename;
    QString m_soundFile;
};
