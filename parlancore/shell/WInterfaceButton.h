#pragma once
#include "WToolButton.h"

class WCustomInterfaceInfo;

// The launcher's button for one custom interface: shows the entry's caption
// and picture and carries the interface file to start and, optionally, the
// entry's description (not owned).
class WInterfaceButton : public WToolButton
{
    Q_OBJECT
public:
    explicit WInterfaceButton(QWidget* parent = nullptr);
    WInterfaceButton(int displayMode, const QString& name, const QString& imageFile, const QString& xmlFile,
                     QWidget* parent = nullptr);
    WInterfaceButton(int displayMode, WCustomInterfaceInfo* info, QWidget* parent = nullptr);
    ~WInterfaceButton() override;

    QString XMLFile() const { return m_xmlFile; }
    void setXMLFile(const QString& file) { m_xmlFile = file; }
    // Takes the interface file, caption and picture from the description
    // (all emptied for none).
    void setInterfaceInfo(WCustomInterfaceInfo* info);
    WCustomInterfaceInfo* interfaceInfo() const { return m_info; }

    // An interface file, and a caption or a picture file.
    bool isValid() const;
    // "INVALID", or the file, caption and picture followed by "doc_0|1" and
    // "switch_0|1": how the launcher tells its buttons apart.
    QString toString() const;

private:
    QString m_xmlFile;
    WCustomInterfaceInfo* m_info = nullptr;
};
