#pragma once
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <QUndoCommand>

// Builds and switches the interface of each application mode: docks,
// panels, the Window, tool-bar and recent-files menus.
class WInterfaceManager : public QObject
{
    Q_OBJECT
public:
    static WInterfaceManager* mgr();

    ~WInterfaceManager() override;

    // The extension of interface definition files.
    static const QString& interfaceFileExtension() { return m_interfaceFileExtension; }
    // The node under which widgets keep their state in interface data.
    static const QString& interfaceDataNodeName() { return m_interfaceDataNodeName; }

    // The files added to the recent-files menus of use and of design mode,
    // newest first, while this program runs.
    QStringList recentDocuments() const { return m_recentDocuments; }
    QStringList recentEnvironments() const { return m_recentEnvironments; }

    // The picture browser panel of the interface, or null; its property
    // "insertGrMode" tells whether a dropped picture replaces a symbol (0).
    QWidget* graphicBrowser() const { return m_graphicBrowser; }
    void setGraphicBrowser(QWidget* browser) { m_graphicBrowser = browser; }

signals:
    void doAction(QUndoCommand*);

public slots:
    void addToRecentDocumentsMenu(const QString& filename);
    void addToRecentEnvironmentsMenu(const QString& filename);
    // Applies the interface of the mode the application has just entered.
    void handleApplicationModeChange();

private:
    friend class WStartupAssembly; // makes the one instance
    explicit WInterfaceManager(QObject* parent);

    // Settings lists of the recent files of use mode and of design mode.
    static const QString m_userRecentFilesSettingsKey;
    static const QString m_designerRecentFilesSettingsKey;
    static const QString m_interfaceDataNodeName;
    static const QString m_interfaceFileExtension;

    QStringList m_recentDocuments;
    QStringList m_recentEnvironments;
    QPointer<QWidget> m_graphicBrowser;
};
