#pragma once

#include <string>

class CBasicLobby;
class CFakeDlg;
class CGameConnection;
class QWidget;

// What a lobby sees of a window it owns (a table window or a tournament
// lobby): how to close it, bring it forward, log it in and out, show that a
// login is pending, and push the display options. The object deletes itself
// through Destroy once its window has gone; its lobby calls that at idle
// time (CBasicLobby::DestroyPendingChildren).
class CBasicChildWindow {
public:
    virtual CFakeDlg* GetFakeDlg() = 0;
    virtual QWidget* GetChildWindow() = 0;
    // Deletes the object.
    virtual void Destroy() = 0;
    virtual void Login(const std::string& login, const std::string& password) = 0;
    virtual void Logout() = 0;
    virtual void BeginLoginWait() = 0;
    virtual bool IsSeated() = 0;
    virtual CGameConnection* GetConnection() = 0;
    virtual void EndLoginWait(bool flag) = 0;
    // Each stores the option and returns it; windows extend them to show it.
    virtual bool SetAnimation(bool on);
    virtual bool SetSound(bool on);
    virtual bool SetDisplayBetAmounts(bool on);
    virtual bool SetMuckLosingHand(bool on);

    bool GetAnimation() const { return m_animation; }
    bool GetSound() const { return m_sound; }
    bool GetDisplayBetAmounts() const { return m_displayBetAmounts; }
    bool GetMuckLosingHand() const { return m_muckLosingHand; }
    // The lobby that owns the window; null for none.
    CBasicLobby* GetOwnerLobby() const { return m_owner; }

protected:
    explicit CBasicChildWindow(CBasicLobby* owner = nullptr) : m_owner(owner) {}
    // Through Destroy only.
    virtual ~CBasicChildWindow() = default;

private:
    CBasicLobby* m_owner;
    bool m_animation = true;
    bool m_sound = true;
    bool m_displayBetAmounts = true;
    bool m_muckLosingHand = false;
};
