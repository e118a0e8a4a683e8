#pragma once
#include "WDocumentXmlSerializer.h"

#include <QUuid>

class WBorderLayout;
class WEnvironment;
class WStage;

// Writes and reads the sections an environment adds to its archive's
// "doc.xml": the panel preferences ("InterfaceData"), one "StageData" per
// stage with its stage frame, the home stackable ("AccessibilityData") and
// the corner layout of the border ("StageLayout"). Every operation leaves
// the current node at the root element.
class WEnvironmentXmlSerializer : public WDocumentXmlSerializer
{
public:
    WEnvironmentXmlSerializer();
    ~WEnvironmentXmlSerializer() override;

    void addStage(const WStage& stage);
    // Creates the stored stages in the environment; always true.
    bool loadStages(WEnvironment& environment);
    void addStageLayoutInfo(const WBorderLayout& layout);
    bool loadStageLayoutInfo(WBorderLayout& layout);
    void addInterfaceData(const WEnvironment& environment);
    bool loadInterfaceData(WEnvironment& environment);
    void addAccessibilityInfo(const QUuid& homeStackable);
    void loadAccessibilityInfo(QUuid& homeStackable);

    // A percent size as it is written: the shortest general form with six
    // significant digits.
    static QString percentText(double percent);

protected:
    QString documentDescriptor() const override;
};
