// The splash window "Chargement..." shown while the data loads.
#pragma once

#include <QWidget>

namespace pivro {

class SplashWindow : public QWidget {
    Q_OBJECT
public:
    SplashWindow();
    // Shows the window and paints it at once, before any event loop runs.
    void ShowAndPaint();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool painted_ = false;
};

} // namespace pivro
