/*
 * Checks who owns whom in a tree of components, in what order it is freed, and how names are
 * looked up. Probes attached to the tree write a note from their destructors, which shows the
 * state of the tree at that very moment. The list of notes must outlive the whole tree, so each
 * test declares it before the root.
 */
#include "platform/ui/Component.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tarvex {
namespace {

// What a probe saw while dying. The defaults are values that the test of the owner's teardown
// would refuse.
struct TDeathNote {
    std::string Name;
    bool HadOwner { true };
    int RootCount { -1 };
    bool RootStillFindsIt { true };
};

// Writes down, as it dies, what it can see of the tree.
class TProbe final : public TComponent {
public:
    TProbe(TComponent* owner, std::string name, const TComponent& root, std::vector<TDeathNote>& notes)
        : TComponent(owner)
        , m_root(root)
        , m_notes(notes)
    {
        SetName(std::move(name));
    }
    // This body runs before the destructor of TComponent, so the name and the owner can still be
    // read here.
    ~TProbe() override
    {
        m_notes.push_back(TDeathNote {
            Name(), Owner() != nullptr, m_root.ComponentCount(), m_root.FindComponent(Name()) != nullptr });
    }

private:
    const TComponent& m_root;
    std::vector<TDeathNote>& m_notes;
};

TEST(ComponentTest, OwnerFreesNewestFirstEachAlreadyOutOfItsList)
{
    std::vector<TDeathNote> notes;
    {
        TComponent root(nullptr);
        auto* first = MakeOwned<TProbe>(&root, "First", root, notes);
        // Owned by First and not by the root, so the root counts three components and not four.
        MakeOwned<TProbe>(first, "Inner", root, notes);
        MakeOwned<TProbe>(&root, "Second", root, notes);
        MakeOwned<TProbe>(&root, "Third", root, notes);
        ASSERT_EQ(root.ComponentCount(), 3);
        EXPECT_EQ(first->Owner(), &root);
    }
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_EQ(notes[0].Name, "Third");
    EXPECT_EQ(notes[1].Name, "Second");
    EXPECT_EQ(notes[2].Name, "First");
    EXPECT_EQ(notes[3].Name, "Inner"); // freed by First, after First's own destructor body
    // Each probe has left the root's list before its destructor runs: Third sees 2, Second 1,
    // First 0. Inner was never in that list and dies after First has left it, so it sees 0 too.
    const int expectedRootCount[] = { 2, 1, 0, 0 };
    for (std::size_t i = 0; i < notes.size(); ++i) {
        SCOPED_TRACE(notes[i].Name);
        // The owner cuts the link before it frees a component. The probes also query the root
        // while it is being destroyed, so its list must stay usable until the last one is gone.
        EXPECT_FALSE(notes[i].HadOwner);
        EXPECT_EQ(notes[i].RootCount, expectedRootCount[i]);
        EXPECT_FALSE(notes[i].RootStillFindsIt);
    }
}

TEST(ComponentTest, AComponentFreedByHandLeavesItsOwner)
{
    std::vector<TDeathNote> notes;
    TComponent root(nullptr);
    MakeOwned<TProbe>(&root, "Keep", root, notes);
    auto* doomed = MakeOwned<TProbe>(&root, "Doomed", root, notes);
    // Deleting a component directly must take it out of its owner's list, or the root would free
    // it a second time at the end of the test.
    delete doomed;
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_TRUE(notes[0].HadOwner); // freed by hand, it still has its owner while it dies
    EXPECT_EQ(root.ComponentCount(), 1);
    EXPECT_EQ(root.Components(0)->Name(), "Keep");
    EXPECT_EQ(root.FindComponent("Doomed"), nullptr);
}

TEST(ComponentTest, FindComponentLooksAtOwnedNamesWithoutCase)
{
    TComponent root(nullptr);
    auto* panel = MakeOwned<TComponent>(&root);
    panel->SetName("Panel2");
    auto* inner = MakeOwned<TComponent>(panel);
    inner->SetName("Button1");
    // An unnamed component has an empty name, so a plain comparison would find it when asked for
    // "". The last check wants nullptr instead.
    MakeOwned<TComponent>(&root); // unnamed

    EXPECT_EQ(root.FindComponent("Panel2"), panel);
    EXPECT_EQ(root.FindComponent("pANEL2"), panel);
    // The whole name has to match; the beginning of "Panel2" is not enough.
    EXPECT_EQ(root.FindComponent("Panel"), nullptr);
    EXPECT_EQ(root.FindComponent("Button1"), nullptr); // owned by the panel, not the root
    EXPECT_EQ(panel->FindComponent("button1"), inner);
    EXPECT_EQ(root.FindComponent(""), nullptr);
}

} // namespace
} // namespace Tarvex
