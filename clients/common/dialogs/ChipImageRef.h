#pragma once

#include "skin/image/Image.h"

#include <memory>

// A chip-stack picture shared by reference count between the stack that
// rendered it and the sprites that carry it across the table: copying adds a
// reference, Release and the destructor drop one, and the picture goes with
// its last holder. User-interface thread only, so the count is plain.
class CChipImageRef {
public:
    CChipImageRef() = default;
    explicit CChipImageRef(std::unique_ptr<Controls::CImage> image);
    CChipImageRef(const CChipImageRef& other);
    CChipImageRef& operator=(const CChipImageRef& other);
    ~CChipImageRef() { Release(); }

    void Release();
    // Null for an empty reference.
    const Controls::CImage* Image() const { return m_shared ? m_shared->image.get() : nullptr; }
    int UseCount() const { return m_shared ? m_shared->count : 0; }
    explicit operator bool() const { return m_shared != nullptr; }

    // Pictures alive in the process, for the tests of their lifetime.
    static int LiveImages() { return s_liveImages; }

private:
    struct CShared {
        int count = 1;
        std::unique_ptr<Controls::CImage> image;
    };

    CShared* m_shared = nullptr;
    static inline int s_liveImages = 0;
};
