#pragma once

#include <QListView>

// The list of a search window's matches. setIndex makes a match current
// and reports it as activated, as a click would.
class WSearchListView : public QListView
{
    Q_OBJECT
public:
    explicit WSearchListView(QWidget* parent = nullptr);

public slots:
    void setIndex(const QModelIndex& index);
};
