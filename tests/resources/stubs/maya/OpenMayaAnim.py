"""Test stand-in until the host's maya package lands."""
