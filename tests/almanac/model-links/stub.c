int quillet_stub;
