#pragma once

// The client's process-wide objects live in several libraries, and the order
// in which namespace-scope objects of different files are built is the
// linker's. Each object therefore carries the init priority of its row here
// (GCC and Clang: lower rows are built first, and destroyed last), so that
// one order holds whatever the link order: each object is built after what
// it uses, and each lock outlives what it guards.
enum class StartupRow : int {
    // The connection threads' count and the session values' lock come first
    // and go last: threads and windows use them until the very end.
    ConnectionThreads = 1001,
    SessionValuesLock = 1002,
    DavServices = 1102,
    ClientDataModel = 1104,
    ConnectionRegistry = 1106,
    ConnectionRegistryLock = 1107,
    ClientConfig = 1109,
    MessageFactory = 1111,
    SessionValues = 1113,
    ClientVersionText = 1114,
    TextConverters = 1115,
};

#define PKR_STARTUP_ROW(row) __attribute__((init_priority(static_cast<int>(StartupRow::row))))
