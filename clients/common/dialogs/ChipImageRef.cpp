/*
 * Keeps one heap block, holding count and picture, alive for as long as some reference points at
 * it.
 */
#include "clients/common/dialogs/ChipImageRef.h"

CChipImageRef::CChipImageRef(std::unique_ptr<Controls::CImage> image)
    : m_shared(new CShared{1, std::move(image)}) {
    ++s_liveImages;
}

CChipImageRef::CChipImageRef(const CChipImageRef& other) : m_shared(other.m_shared) {
    if (m_shared)
        ++m_shared->count;
}

CChipImageRef& CChipImageRef::operator=(const CChipImageRef& other) {
    CShared* shared = other.m_shared; // other may be this object
    // Counting the new block before releasing the old one keeps self-assignment from dropping the
    // count to zero and deleting the picture.
    if (shared)
        ++shared->count;
    Release();
    m_shared = shared;
    return *this;
}

void CChipImageRef::Release() {
    if (!m_shared)
        return;
    if (--m_shared->count == 0) {
        delete m_shared;
        --s_liveImages;
    }
    m_shared = nullptr;
}
