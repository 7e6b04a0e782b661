namespace scenes { void placeholderUntilScenesLand() {} }
