#include "ships/docking_nodes.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/files/file_library.h"
#include "engine/files/game_folder.h"
#include "ships/nav_network.h"
#include "tests/support/temp_folder.h"

namespace {

class DockingNodesTest : public ::testing::Test {
protected:
    DockingNodesTest() {
        File_SetGameFolder(folder.path());
        File_CreateFolder("Data/Econ");
        gSeaChart.assign(50, NavNode{});
    }
    ~DockingNodesTest() override {
        Nav_FreeDockingNodes();
        gSeaChart.clear();
    }

    // Place 0 with the given text, every other place without berths.
    static std::string File(const std::string& placeZero) {
        std::string text = placeZero + "\n";
        for (int place = 1; place < kBerthPlaces; ++place) text += std::to_string(place) + " 0\n";
        return text;
    }

    void Write(const std::string& text) const {
        File_Write(kDockingNodesPath, std::vector<uint8_t>(text.begin(), text.end()));
    }

    TempFolder folder;
};

TEST_F(DockingNodesTest, BerthsAreReadByPlaceInFileOrder) {
    Write(File("7 2\r\n 12 3 5\t40 7 0"));
    gDockingNodes[3].overflow = 4;
    ASSERT_EQ(Nav_LoadDockingNodes(kDockingNodesPath), 1);
    const TownBerths& first = gDockingNodes[0];
    ASSERT_EQ(first.nodes.size(), 2u);
    EXPECT_EQ(first.nodes[0].town, 0);  // the place, not the number in the file
    EXPECT_EQ(first.nodes[0].node, 12);
    EXPECT_EQ(first.nodes[0].heading, 96);
    EXPECT_EQ(first.nodes[0].formation, 5);
    EXPECT_EQ(first.nodes[0].occupied, 0);
    EXPECT_EQ(first.nodes[1].node, 40);
    EXPECT_EQ(first.nodes[1].heading, 224);
    EXPECT_TRUE(gDockingNodes[1].nodes.empty());
    EXPECT_EQ(gDockingNodes[3].overflow, 0);
}

TEST_F(DockingNodesTest, TheWriterGivesBackTheSameBerths) {
    gDockingNodes[5].nodes = {DockingNode{5, 9, 64, 0, 3}};
    gDockingNodes[84].nodes = {DockingNode{84, 1, 0, 0, 0}, DockingNode{84, 49, 224, 0, 7}};
    Write(Nav_EncodeDockingNodes());
    ASSERT_EQ(Nav_LoadDockingNodes(kDockingNodesPath), 1);
    ASSERT_EQ(gDockingNodes[84].nodes.size(), 2u);
    EXPECT_EQ(gDockingNodes[84].nodes[1].node, 49);
    EXPECT_EQ(gDockingNodes[84].nodes[1].heading, 224);
    EXPECT_EQ(gDockingNodes[84].nodes[1].formation, 7);
    EXPECT_EQ(gDockingNodes[5].nodes[0].heading, 64);
}

TEST_F(DockingNodesTest, BadFilesLeaveEveryPlaceWithoutBerths) {
    EXPECT_EQ(Nav_LoadDockingNodes(kDockingNodesPath), 0);  // missing
    const std::string cases[] = {
        File("0 1 12 x 5"),           // a word where a number stands
        File("0 -1"),                 // a negative count
        File("0 32768"),              // more berths than a ship's berth word holds
        File("0 1 50 0 0"),           // a node past the chart's last
        File("0 1 0 0 0"),            // the placeholder node
        "0 2 12 0 0",                 // the second triple is cut
        "0 0\n1 0\n",                 // places missing
        File("0 1 99999999999 0 0"),  // a number past 32 bits
        File("0 1 12 8 0"),           // a heading past the eight directions
        File("0 1 12 -1 0"),          // a negative heading
        File("0 1 12 160906090 0"),   // a heading whose angle overflows
        File("0 1 12 0 8"),           // a line-up direction past the eight
        File("0 1 12 0 -1"),          // a negative line-up direction
    };
    for (const std::string& text : cases) {
        gDockingNodes[2].nodes.resize(1);
        Write(text);
        EXPECT_EQ(Nav_LoadDockingNodes(kDockingNodesPath), 0) << text.substr(0, 20);
        for (const TownBerths& berths : gDockingNodes) EXPECT_TRUE(berths.nodes.empty());
    }
}
}  // namespace
