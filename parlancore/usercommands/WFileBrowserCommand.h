#pragma once
#include "WConfigurableUserCommand.h"

#include <QPointer>

class QTimer;
class WGridCell;

namespace nsUserCommand {

// A cell action with one file name, chosen in the property browser and stored with
// folder markers so that an environment stays valid on another computer or for another
// user. After its operation it hides the cell for half a second as feedback and then
// finishes; an operation that cannot run finishes at once, so the cell and a scanner
// waiting on it never hang.
// 
// Documents and environments are saved and loaded only inside the user's documents,
// shared documents and environments folders; anywhere else the local user must agree.
class WFileBrowserCommand : public WConfigurableUserCommand
{
    Q_OBJECT
public:
    explicit WFileBrowserCommand(QObject* parent = nullptr);
    ~WFileBrowserCommand() override;
    // The file name with the markers replaced by the folders here.
    QString filename() const;
    // Stores the name with the first known folder it lies in as a marker.
    void setFilename(const QString& path);
    QString storedFilename() const { return m_filename; }

    static QString encodeFilename(const QString& path);
    static QString decodeFilename(const QString& stored);

    bool operator==(const WDrawableUserCommand& other) const override;
    void saveData(WXmlSerializer& s) const override;
    bool loadData(WXmlSerializer& s) override;
    void copyContents(const WDrawable* source) override;

    static const QString m_userDirMarker;
    static const QString m_allUsersDirMarker;
    static const QString m_applicationDirMarker;
    static const QString m_szPelresourcesSoundDirMarker;

protected:
    virtual QString fileFilter() const = 0;
    virtual QString startDir() const = 0;
    virtual QString dialogTitle() const = 0;
    void setupBrowser(QtAbstractPropertyBrowser* browser) override;
    void addProperties(QtAbstractPropertyManager* manager, QtProperty* root) override;
    void propertyUpdated(QtProperty* pProperty) override;
    bool checkProperties() const override;
    bool isSaveMode() const { return m_saveMode; }
    void setSaveMode(bool on) { m_saveMode = on; }
    // Hides the cell after a success, then finishes 500 ms later.
    void startFeedback(bool success);
    // True for a path inside the documents or environments folders, or one
    // the local user agreed to.
    bool permitted(const QString& path) const;

protected slots:
    void endFeedback();

private:
    QString m_filename;
    QtProperty* m_fileProperty = nullptr;
    QPointer<QTimer> m_feedbackTimer;
    QPointer<WGridCell> m_hiddenCell;
    bool m_saveMode = false;
};

} // namespace nsUserCommand
