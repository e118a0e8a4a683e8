#pragma once
#include "WInterfaceConnector.h"

class WEnvironment;
class QSignalMapper;

namespace nsConnectors {

// The "graphicalign" group: alignment of the graphics of a paragraph, left, centre and right, checked from the paragraph at the cursor
// as the cursor manager's style monitor reports it.
class WAlignGrConnector : public WInterfaceConnector
{
    Q_OBJECT
public:
    WAlignGrConnector();
    ~WAlignGrConnector() override;

    void connectInterface() override;

public slots:
    void setAlignGrFromInteger(int value);
    // The value the style monitor reports for the paragraph at the cursor.
    void updateActionsOnStyleChange(int value);
    void updateActions(WEnvironment* activated);

private:
    QSignalMapper* m_mapper;
};

} // namespace nsConnectors
