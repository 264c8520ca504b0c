// Unit4: the splash window "Chargement..." shown while the data loads.
#pragma once

#include <QWidget>

namespace pivro {

class TForm4 : public QWidget {
    Q_OBJECT
public:
    TForm4();
    // Shows the window and paints it at once, before any event loop runs.
    void ShowAndPaint();

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace pivro
