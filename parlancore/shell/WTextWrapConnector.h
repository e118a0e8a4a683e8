#pragma once
#include "WInterfaceConnector.h"

class WEnvironment;
class QSignalMapper;

namespace nsConnectors {

// The "textWrap" group: text wrapping left or right of the graphics of a paragraph, checked from the paragraph at the cursor
// as the cursor manager's style monitor reports it.
class WTextWrapConnector : public WInterfaceConnector
{
    Q_OBJECT
public:
    WTextWrapConnector();
    ~WTextWrapConnector() override;

    void connectInterface() override;

public slots:
    void setWrapTypeFromInteger(int value);
    // The value the style monitor reports for the paragraph at the cursor.
    void updateActionsOnStyleChange(int value);
    void updateActions(WEnvironment* activated);

private:
    QSignalMapper* m_mapper;
};

} // namespace nsConnectors
