#pragma once

#include "platform/core/WindowMessages.h"
#include "platform/ui/WindowCore.h"

#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace Platform {

// A window over a Qt widget class: the widget's events reach the window's
// procedure as the system's messages. Child controls that paint only part of
// themselves show the window's painting beneath (Qt's default for children).
template <class TBase> class CWindowT : public TBase, public CWindowCore {
public:
    explicit CWindowT(QWidget* parent = nullptr)
        : TBase(parent), CWindowCore(static_cast<QWidget&>(*this)) {}

protected:
    void closeEvent(QCloseEvent* event) override { OnCloseEvent(*event); }
    void mousePressEvent(QMouseEvent* event) override {
        if (!OnMousePress(*event))
            TBase::mousePressEvent(event);
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!OnMouseMove(*event))
            TBase::mouseMoveEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (!OnMouseRelease(*event))
            TBase::mouseReleaseEvent(event);
    }
};

using CWindow = CWindowT<QWidget>;

// True for Enter or Return as a dialog takes them: no modifier but the
// keypad's.
bool IsDialogEnterKey(const QKeyEvent& event);
// True when the dialog has a visible default push button (the focused push
// button counts, as Qt makes it the default while it has the focus).
bool HasDefaultButton(const QWidget& dialog);

// A dialog: Enter on a default button, Escape and the dialog's own accept and
// reject become the commands IDOK and IDCANCEL, which the dialog's message
// map decides about (nothing closes by itself). Enter without a default
// button gives IDOK too. Tab moves through the controls in the order they
// were made, or as SetTabOrder says.
class CDialog : public CWindowT<QDialog> {
public:
    explicit CDialog(QWidget* parent = nullptr) : CWindowT<QDialog>(parent) {}

    void accept() override { Dispatch(WM_COMMAND, MakeWParam(IDOK, BN_CLICKED)); }
    void reject() override { Dispatch(WM_COMMAND, MakeWParam(IDCANCEL, BN_CLICKED)); }
    void done(int code) override { EndDialog(code); }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (IsDialogEnterKey(*event) && !HasDefaultButton(*this))
            accept();
        else
            QDialog::keyPressEvent(event);
    }
};

} // namespace Platform
