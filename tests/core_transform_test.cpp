// World matrices are kept between reads: every change above a transform, or
// to it, must show in the next read.
#include <gtest/gtest.h>

#include <functional>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "CoreTestSupport.h"

namespace kw::testing {
namespace {

// The expected positions are small whole numbers, at most 20, so this tolerance only absorbs the
// rounding of a rotation or of a change of parent.
constexpr float kNear = 1e-5f;

void ExpectNear(const glm::vec3& got, const glm::vec3& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, kNear) << what;
    EXPECT_NEAR(got.y, want.y, kNear) << what;
    EXPECT_NEAR(got.z, want.z, kNear) << what;
}

// Build runs from the constructor and again before each case, so a case starts from the same four
// transforms whatever the last one turned, scaled or re-parented. Unmoved, the child stands at
// (10,0,0) + (0,2,0) + (0,0,1) = (10,2,1).
class Transforms : public EngineTest {
protected:
    Transforms() { Build(); }
    // A chain grandparent > parent > child, and a spare root elsewhere, each
    // read once so that every world matrix is kept before the change.
    void Build() {
        // Registered once, but loading runs it again, which points the four members at the new
        // scene's transforms. They must not be used before the load below.
        if (!e().HasScene("Chain")) e().RegisterScene("Chain", [this](Scene& s) {
            grand_ = &s.CreateObject("grand").transform();
            parent_ = &s.CreateObject("parent", grand_->gameObject()).transform();
            child_ = &s.CreateObject("child", parent_->gameObject()).transform();
            spare_ = &s.CreateObject("spare").transform();
        });
        e().LoadSceneNow("Chain");
        grand_->localPosition = {10, 0, 0};
        parent_->localPosition = {0, 2, 0};
        child_->localPosition = {0, 0, 1};
        spare_->localPosition = {0, 0, -5};
        // Without this read no matrix would be kept yet, and a change that failed to reach the
        // child would go unnoticed.
        for (Transform* t : {grand_, parent_, child_, spare_}) (void)t->localToWorld();
    }
    Transform *grand_ = nullptr, *parent_ = nullptr, *child_ = nullptr, *spare_ = nullptr;
};

TEST_F(Transforms, AChildSeesEveryChangeAboveItAndToItself) {
    ExpectNear(child_->position(), {10, 2, 1}, "before any change");
    // Each childAt follows from the chain. A quarter turn about y takes the child's offset (0,0,1)
    // to (1,0,0), giving (11,2,0); a grandparent scale of 2 doubles both offsets below it, giving
    // (10,4,2). A plain SetParent keeps the parent's local (0,2,0), so under the spare root at z
    // -5 the child lands at (0,2,-4); with true the world position is kept instead.
    const struct {
        const char* change;
        std::function<void()> apply;
        glm::vec3 childAt;
    } cases[] = {
        {"the grandparent moves", [this] { grand_->localPosition = {20, 0, 0}; }, {20, 2, 1}},
        {"the parent turns", [this] { parent_->setLocalEulerAngles({0, 90, 0}); }, {11, 2, 0}},
        {"the grandparent grows", [this] { grand_->localScale = glm::vec3(2); }, {10, 4, 2}},
        {"the parent moves in the world", [this] { parent_->setPosition({0, 0, 0}); }, {0, 0, 1}},
        {"the child's field is written", [this] { child_->localPosition.z = 3; }, {10, 2, 3}},
        {"the parent goes under another root",
         [this] { parent_->SetParent(spare_); }, {0, 2, -4}},
        {"the parent goes under another root where it stands",
         [this] { parent_->SetParent(spare_, true); }, {10, 2, 1}},
        {"the parent becomes a root", [this] { parent_->SetParent(nullptr); }, {0, 2, 1}},
        {"the new parent moves after a re-parent",
         [this] {
             // The read between the two steps keeps a matrix made under the new parent, so only
             // the spare root's later move can make it stale: z becomes 5 + 1 = 6.
             parent_->SetParent(spare_);
             (void)child_->localToWorld();
             spare_->localPosition = {0, 0, 5};
         },
         {0, 2, 6}},
    };
    for (const auto& c : cases) {
        Build();
        c.apply();
        ExpectNear(child_->position(), c.childAt, c.change);
        ExpectNear(glm::vec3(child_->localToWorld()[3]), c.childAt, c.change);
        ExpectNear(child_->TransformPoint({0, 0, 0}), c.childAt, c.change);
    }
}

// Compared exactly, without a tolerance: the same local values must give the same matrix, bit for
// bit.
TEST_F(Transforms, ReadingTwiceGivesTheSameMatrixAndBackAgainRestoresIt) {
    const glm::mat4 before = child_->localToWorld();
    EXPECT_EQ(child_->localToWorld(), before);
    parent_->localPosition.y = 7;
    EXPECT_NE(child_->localToWorld(), before);
    parent_->localPosition.y = 2;
    EXPECT_EQ(child_->localToWorld(), before);
}

}  // namespace
}  // namespace kw::testing
