#pragma once
#include "WSymbolChooserModel.h"

// The extended chooser's model: besides a word's alternatives it can show
// the symbols of a typed text, looked up through the symbolisation client,
// as one category (1).
class WExtendedSymbolChooserModel : public WSymbolChooserModel
{
    Q_OBJECT
public:
    explicit WExtendedSymbolChooserModel(QObject* parent = nullptr);
    ~WExtendedSymbolChooserModel() override;

    using WSymbolChooserModel::setDataSource;
    // Starts a search; the list keeps its contents until the answer.
    void setDataSource(const QString& text);

signals:
    void cmapFound(const QString& cmapText);
    // The search has been answered (also when nothing was found).
    void searchFinished();

public slots:
    void symboliseCMaps();
    void addSymbolsToModel();
};
