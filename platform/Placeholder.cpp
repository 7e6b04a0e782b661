namespace platform_placeholder { void untilPlatformLands() {} }
