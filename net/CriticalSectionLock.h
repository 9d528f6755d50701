#pragma once

#include "net/CriticalSection.h"

// Holds a critical section for its own lifetime; a null section is no lock.
class CCriticalSectionLock {
public:
    explicit CCriticalSectionLock(CCriticalSection* section) : m_section(section) {
        if (m_section)
            m_section->Lock();
    }
    ~CCriticalSectionLock() {
        if (m_section)
            m_section->Unlock();
    }
    CCriticalSectionLock(const CCriticalSectionLock&) = delete;
    CCriticalSectionLock& operator=(const CCriticalSectionLock&) = delete;

private:
    CCriticalSection* m_section;
};
