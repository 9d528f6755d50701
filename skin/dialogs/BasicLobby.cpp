#include "skin/dialogs/BasicLobby.h"

#include "platform/ui/MessageLoop.h"
#include "skin/dialogs/BasicChildWindow.h"

CBasicLobby::~CBasicLobby() {
    // The lobby goes: nothing is left to wait for.
    while (!m_pendingDestroy.empty())
        DestroyQueued();
}

void CBasicLobby::RemoveChildId(std::uint32_t id) {
    m_children.erase(id);
}

void CBasicLobby::DeferDestroy(CBasicChildWindow* child) {
    if (child)
        m_pendingDestroy.push_back(child);
}

void CBasicLobby::DestroyPendingChildren() {
    const auto* loop = Platform::CMessageLoop::Current();
    if (loop && loop->InNestedLoop())
        return;
    DestroyQueued();
}

void CBasicLobby::DestroyQueued() {
    // Taken first: a child whose going queues another must not change the
    // list being walked.
    std::vector<CBasicChildWindow*> queued;
    queued.swap(m_pendingDestroy);
    for (auto* child : queued)
        child->Destroy();
}
