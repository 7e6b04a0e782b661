#pragma once
// The page of the player's own figures ("MyFigures"): a thumbnail card for each figure kept, nine a page, a tap
// opening it in the editor; each card's delete button asks first, in a dialog, and only Delete takes it away.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ScreenFade.h"
#include "engine/UI.h"
#include "game/OwnFigures.h"

class MyFiguresPage : public engine::ComponentOf<MyFiguresPage>, public engine::FadingScreen<MyFiguresPage> {
public:
    static constexpr int kPerPage = 9;

    engine::Ref<engine::GameObject> cards;    // the current page's cards, built again when it changes
    engine::Ref<engine::GameObject> confirm;  // the delete dialog, hidden until asked
    engine::Ref<engine::GameObject> confirmFigure;  // where the dialog shows the figure it asks about
    engine::Ref<engine::Text> empty, pageText;
    engine::Ref<engine::Button> previousButton, nextButton;

    void OnOpen(engine::GameObject& card);
    void OnDelete(engine::GameObject& button);
    void OnConfirmDelete();
    void OnCancelDelete();
    void OnPrevious(engine::GameObject&);
    void OnNext(engine::GameObject&);
    void OnNew(engine::GameObject&);
    void OnBack(engine::GameObject&);
    void back();

    const std::vector<OwnFigure>& figures() const { return figures_; }

protected:
    void start() override;

private:
    void read();
    void show();
    // The figure a card or its delete button stands for: its name ends in the figure's place in the list.
    int indexOf(const engine::GameObject& o) const;

    std::vector<OwnFigure> figures_;
    int page_ = 0;
    std::int64_t deleting_ = 0;
};
