#pragma once

// How every main window is closed, whether it runs modal or not: a modal
// window ends its loop with the code, a modeless one cleans up and destroys
// itself. The lobby closes its child windows through this alone.
class CFakeDlg {
public:
    virtual void EndDialog(int code) = 0;

protected:
    ~CFakeDlg() = default;
};
