#include "protocol/StartupJournal.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// The process-wide objects of protocol and net were built before main in the
// one order, whatever the order in which this binary links the libraries.
TEST(StartupOrder, ObjectsOfAllLibrariesWereBuiltInTheOneOrder) {
    const auto rows = CStartupJournal::Rows();
    EXPECT_EQ(std::vector<StartupRow>(rows.begin(), rows.end()),
              (std::vector<StartupRow>{StartupRow::ConnectionThreads, StartupRow::SessionValuesLock,
                                       StartupRow::DavServices, StartupRow::ClientDataModel,
                                       StartupRow::ConnectionRegistry,
                                       StartupRow::ConnectionRegistryLock, StartupRow::ClientConfig,
                                       StartupRow::MessageFactory, StartupRow::SessionValues,
                                       StartupRow::ClientVersionText, StartupRow::TextConverters}));
}

} // namespace
