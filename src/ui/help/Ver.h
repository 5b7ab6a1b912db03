#pragma once

#include <QDialog>

class QPushButton;

// The version dialog: the program's name, version and credits. Modal; "OK",
// Enter, space and the close box close it, Escape does not.
class TVerDlg : public QDialog
{
    Q_OBJECT

public:
    explicit TVerDlg(QWidget* parent = nullptr);

    // Shows the dialog modally (centred over mainWindow the first time, later
    // where it was left) and returns when it is closed.
    void showModalOver(const QWidget& mainWindow);

    void OKBtnClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_placed{};
};
