#pragma once

// The client of the album web service. So far it only tests the connection
// at start-up: the album lookups and cover downloads come later.
class AWSClient {
public:
    // Asks the service's endpoint (the property aws_endpoint, host[:port])
    // for an answer; a 2xx status is success. Blocks while it waits; any
    // failure throws AWSException.
    void testConnection();
};
