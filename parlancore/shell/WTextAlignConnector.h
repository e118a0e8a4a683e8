#pragma once
#include "WInterfaceConnector.h"

class WEnvironment;
class QSignalMapper;

namespace nsConnectors {

// The "textAlign" group: text alignment left, centre and right, checked from the paragraph at the cursor
// as the cursor manager's style monitor reports it.
class WTextAlignConnector : public WInterfaceConnector
{
    Q_OBJECT
public:
    WTextAlignConnector();
    ~WTextAlignConnector() override;

    void connectInterface() override;

public slots:
    void setAlignTypeFromInteger(int value);
    // The value the style monitor reports for the paragraph at the cursor.
    void updateActionsOnStyleChange(int value);
    void updateActions(WEnvironment* activated);

private:
    QSignalMapper* m_mapper;
};

} // namespace nsConnectors
