#pragma once
#include <QComboBox>

// The base of the tool bars' size boxes: editable, without keyboard focus
// or context menu. Its own currentIndexChanged(QString) says which size the
// user chose; it is emitted only when a size is to be applied.
class WSizeComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit WSizeComboBox(QWidget* parent = nullptr);
    ~WSizeComboBox() override;

signals:
    void currentIndexChanged(const QString& text);
};
