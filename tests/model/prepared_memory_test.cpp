// Memory made ready for a read on a worker thread: sized from the file, capped
// whatever the file's size, and given back when the read did not use it.

#include "model/MAttribute.h"
#include "model/MBlockPool.h"
#include "model/MClass.h"
#include "model/MPreparedMemory.h"
#include "ModelFixture.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace {

constexpr std::size_t kMegabyte = std::size_t{1} << 20;

TEST(PreparedMemoryGuess, GrowsWithTheFileUpToACapAndSkipsSmallFiles)
{
    EXPECT_EQ(MPreparedMemory::RegionsFor(0), 0u);
    EXPECT_EQ(MPreparedMemory::ElementsFor(0), 0u);
    EXPECT_EQ(MPreparedMemory::RegionsFor(kMegabyte), 0u);
    EXPECT_EQ(MPreparedMemory::ElementsFor(kMegabyte), 0u);
    const std::size_t model = 29 * kMegabyte;  // about 110,000 elements
    EXPECT_GE(MPreparedMemory::ElementsFor(model), 100000u);
    EXPECT_LE(MPreparedMemory::ElementsFor(model), 130000u);
    EXPECT_GE(MPreparedMemory::RegionsFor(model), 2u);
    // The regions stay well below the file's own size, and no size, however
    // large, makes them or the tables grow without bound.
    EXPECT_LE(MPreparedMemory::RegionsFor(model) * MBlockPool::kRegionBytes, model / 2);
    const std::size_t huge = std::size_t{1} << 40;
    EXPECT_LE(MPreparedMemory::RegionsFor(huge), 64u);
    EXPECT_LE(MPreparedMemory::ElementsFor(huge), std::size_t{1} << 22);
    EXPECT_EQ(MPreparedMemory::RegionsFor(huge), MPreparedMemory::RegionsFor(huge * 2));
    EXPECT_EQ(MPreparedMemory::ElementsFor(huge), MPreparedMemory::ElementsFor(huge * 2));
}

class PreparedMemory : public ModelFixture
{
protected:
    MClass* AddClass(int n)
    {
        auto* cls = new MClass(MKind::Class, wxString::Format("C%d", n));
        EXPECT_TRUE(View("DesignView")->AddOwned(cls, true));
        return cls;
    }
};

// A guess far too high (a file of few elements with long texts), taken or
// not: the spare regions and the room in the uuid tables go back.
TEST_F(PreparedMemory, AGuessTooHighIsGivenBackWhetherTakenOrNot)
{
    const std::size_t slots = Model().RegistrySlots();
    for (const bool take : {true, false}) {
        {
            MPreparedMemory prepared(Model(), 64 * kMegabyte);
            if (take) {
                prepared.Take();
                EXPECT_GT(Model().RegistrySlots(), 8 * slots);
                // The file held a few elements only.
                for (int n = 0; n < 10; ++n)
                    AddClass(n);
            }
        }
        EXPECT_EQ(MBlockPool::SparesShared(), 0u) << take;
        EXPECT_LE(Model().RegistrySlots(), 2 * slots) << take;
    }
}

// A guess about right keeps its room: the elements read (classes and their
// attributes, filed in two maps) fill it without growing it, and every one of
// them is found.
TEST_F(PreparedMemory, AGuessAboutRightKeepsItsRoomForTheElementsRead)
{
    constexpr int kCount = 20000;
    std::vector<MElement*> elements;
    std::size_t reserved = 0;
    {
        MPreparedMemory prepared(Model(), kCount * 256);
        prepared.Take();
        reserved = Model().RegistrySlots();
        for (int n = 0; n < kCount / 2; ++n) {
            MClass* cls = AddClass(n);
            auto* attribute = new MAttribute("a");
            cls->AddAttribute(attribute, true);
            elements.push_back(cls);
            elements.push_back(attribute);
        }
        EXPECT_EQ(Model().RegistrySlots(), reserved);
    }
    EXPECT_EQ(Model().RegistrySlots(), reserved);
    EXPECT_EQ(MBlockPool::SparesShared(), 0u);
    for (std::size_t n = 0; n < elements.size(); n += 97)
        EXPECT_EQ(Model().FindElement(elements[n]->m_uuid), elements[n]) << n;
}

} // namespace
