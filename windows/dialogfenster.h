#pragma once

#include <QWidget>

// Base of the two dialogs: a window of fixed inner size with minimise, maximise and close
// boxes, not modal, centred on the screen when first shown and later shown where the player
// left it. "OK" and the close box only hide it; it lives as long as the program.
class Dialogfenster : public QWidget
{
    Q_OBJECT
public:
    Dialogfenster(const char *name, const QString &titel, int breite, int hoehe);

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_ersteAnzeige = true;
};
