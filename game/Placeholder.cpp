namespace game_placeholder { void untilGameLands() {} }
