#pragma once
#include "Quillpage.h"

#include <QPointer>
#include <QString>

class ExportOptions;
class WParagraph;
class WSnippetExporter;

// The snippets edition ("Clipquill"): the word processor's main window
// that never shows the launcher, writes in use mode with the ordinary user
// interface, and exports every paragraph of the open document as a picture
// file. It owns the export options and keeps an export information file
// beside every document it saves, so that the picture settings travel with
// the document.
class ExtendedQuillpage : public Quillpage
{
    Q_OBJECT
public:
    ExtendedQuillpage(WSplashScreen* splash, bool noLauncher, Qt::WindowFlags flags = Qt::WindowFlags());
    ~ExtendedQuillpage() override;

    ExportOptions* exportOptions() const { return m_exportOptions; }
    // The document's path without its suffix (the dot stays), followed by
    // "exportinfo".
    static QString exportInformationFile(const QString& documentFile);
    // The name the edition runs under.
    static QString snippetsApplicationName() { return QStringLiteral("Quillpage(SNIPPETS-MODE)"); }

public slots:
    void doExport();
    void showExportOptions();
    bool exportPara(WParagraph& para, int pageWidthMM, QString fileName, QString format);
    bool exportPara(WParagraph& para, int pageWidthMM, QString fileName);
    void showExportDir(QString folder);
    void showLauncher() override;
    void onDocumentSave(QString fileName);
    void onDocumentLoad(QString fileName);
    void rebuildMenuBar(PellixGuiApp::ApplicationMode oldMode, PellixGuiApp::ApplicationMode applicationMode) override;

private:
    void connectDocumentHooks();

    ExportOptions* m_exportOptions = nullptr;
    WSnippetExporter* m_exporter = nullptr;
};
