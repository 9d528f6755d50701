/*
 * Supplies tests with a small message catalogue and a short way to spell raw bytes.
 * RegisterTestTypes fills a factory owned by the caller, and Bytes turns a list of integers into a
 * string used as wire data.
 */
#pragma once

#include "protocol/FieldDescriptor.h"
#include "protocol/MessageFactory.h"

#include <memory>

// A factory with the few types these tests need, laid out as the catalogue
// has them.
inline void RegisterTestTypes(CMessageFactory& factory) {
    using namespace Poker;
    // Takes ownership of the descriptors passed as raw pointers, so each must be freshly allocated
    // and used once. The fold keeps them in argument order, and with no fields, as for Ping, the
    // list stays empty.
    auto make = [](int id, const char* name, auto... fields) {
        CMessageType::Fields list;
        (list.push_back(std::unique_ptr<CFieldDescriptor>(fields)), ...);
        return std::make_unique<CMessageType>(id, name, std::move(list));
    };
    factory.Register(make(1, "Result", new CValueFieldDescriptor<int>("srcMsgId"),
                          new CValueAsFieldDescriptor<int, char>("resultCode"),
                          new CValueFieldDescriptor<std::string>("text")));
    factory.Register(make(8, "Ping"));
    factory.Register(make(10, "LeaveTable", new CValueFieldDescriptor<int>("tableId")));
    factory.Register(make(11, "SitDown", new CValueFieldDescriptor<int>("tableId"),
                          new CValueFieldDescriptor<int>("seatIdx"),
                          new CValueFieldDescriptor<int>("cash"),
                          new CValueFieldDescriptor<std::string>("password")));
}

#include <string>
#include <vector>

// Taking int lets callers write values such as 0xFE without a cast. Zeros are kept, since the
// string grows byte by byte and does not end at a terminator.
inline std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values)
        s.push_back(static_cast<char>(v));
    return s;
}
