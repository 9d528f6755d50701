#pragma once

#include <cstdint>
#include <map>
#include <vector>

class CBasicChildWindow;
class QWidget;

// What a lobby (the main lobby or a tournament lobby) offers the windows it
// owns. It files each child it creates under its table or tournament id; a
// child whose window has been destroyed takes its id out and queues itself
// here, and the lobby's idle handler deletes the queued children with
// DestroyPendingChildren, outside the child's own message handling.
class CBasicLobby {
public:
    // Takes the id out of the children; an id not filed changes nothing.
    virtual void RemoveChildId(std::uint32_t id);
    // Queues the child for deletion at the next idle time.
    virtual void DeferDestroy(CBasicChildWindow* child);
    // Runs the login dialog; true when a login request went out.
    virtual bool ShowLogin() = 0;
    // The lobby's window, for centring and ownership.
    virtual QWidget* GetLobbyWindow() = 0;

    // Deletes the queued children (CBasicChildWindow::Destroy), oldest first.
    // Nothing while a modal loop is open: the code that opened it may belong
    // to one of them, so they wait for the next idle time at the main level.
    // A child queued while they go waits for the next idle time too.
    void DestroyPendingChildren();

    const std::map<std::uint32_t, CBasicChildWindow*>& GetChildren() const { return m_children; }
    bool HasPendingDestroy() const { return !m_pendingDestroy.empty(); }

protected:
    CBasicLobby() = default;
    // Deletes what is still queued; children still filed are not deleted
    // here (their windows queue them when they go). So the lobby destroys
    // its window, and with it the windows it owns, before this part goes.
    virtual ~CBasicLobby();
    CBasicLobby(const CBasicLobby&) = delete;
    CBasicLobby& operator=(const CBasicLobby&) = delete;

    // Filed by the lobby when it creates a child; not owned.
    std::map<std::uint32_t, CBasicChildWindow*> m_children;

private:
    void DestroyQueued();

    // Children whose windows have gone, in the order they went; each is
    // deleted by its own Destroy.
    std::vector<CBasicChildWindow*> m_pendingDestroy;
};
