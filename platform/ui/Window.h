#pragma once

#include "platform/core/WindowMessages.h"
#include "platform/ui/WindowCore.h"

#include <QCloseEvent>
#include <QDialog>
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

// A dialog: Enter on a default button, Escape and the dialog's own accept and
// reject become the commands IDOK and IDCANCEL, which the dialog's message
// map decides about (nothing closes by itself).
class CDialog : public CWindowT<QDialog> {
public:
    explicit CDialog(QWidget* parent = nullptr) : CWindowT<QDialog>(parent) {}

    void accept() override { Dispatch(WM_COMMAND, MakeWParam(IDOK, BN_CLICKED)); }
    void reject() override { Dispatch(WM_COMMAND, MakeWParam(IDCANCEL, BN_CLICKED)); }
    void done(int code) override { EndDialog(code); }
};

} // namespace Platform
