#pragma once
#include "WXmlSerializer.h"

#include <QString>

class QToolBar;
class QWidget;
class WAction;

// Reads and writes an interface definition file: one named container of
// actions as plain XML (no archive) under the root "PellixFunctionContainer":
//
//   <!DOCTYPE Parlancore_ui1.0_PellixFunctionContainer>
//   <PellixFunctionContainer AppTitle="Parlancore_ui" AppVersion="1.0">
//    <ContainerData containerName="File">
//     <action name="save" toolbar="y" menu="y" separator="n" toggle="n">
//      <text>...</text> <accelerator>Ctrl+S</accelerator> <tooltip/> ...
//      <icon><file>save</file><text/></icon>
//     </action>
//     <action separator="y"/>
//
// The container's name is written as "containerName"; files that spell it
// "ContainerName" are read as well. Flags are true only when exactly "y".
class WUiXmlSerializer : public WXmlSerializer
{
public:
    WUiXmlSerializer();
    ~WUiXmlSerializer();

    static QString documentDescriptor() { return QStringLiteral("FunctionContainer"); }
    static const QString& topLevelNodeName();
    static const QString& actionNodeName();
    static const QString& containerNameAttribute();

    // A fresh document with its root element; the current node is the root.
    void beginSave(const QString& appTitle, const QString& appVersion);
    // The "ContainerData" node named after the container, holding its
    // actions; false when the container holds no WAction.
    bool addContainer(const QString& name, QWidget* container);
    // One element per action in the container's order: WActions and
    // separators (plain actions are left out). True when a WAction was written.
    bool saveActions(QWidget* container);
    QDomElement addAction(WAction* action);
    // Writes the document as it stands; the old file stays when writing fails.
    bool saveFile(const QString& path);

    // Parses the file and enters its "ContainerData" node; false when the
    // file cannot be read or parsed, or has no such node. A container
    // without a name is called "Misc".
    bool loadFile(const QString& path, QString& containerName);
    // Creates the actions of the current node into the container, in file
    // order, after the actions it already has.
    void loadActions(QToolBar* container);
};
