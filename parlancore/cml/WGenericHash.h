#ifndef WGENERICHASH_H
#define WGENERICHASH_H

// Shared part of the cached hash values of CML nodes.
class WGenericHash
{
public:
    enum HashAlgorithm {
        DJB = 0,
        AP = 1,
        ELF = 2,
        SDBM = 3,
        NoAlgorithm = 4
        // Values above NoAlgorithm are the salted fallbacks a collection uses
        // when an object collides under all four string hashes.
    };
};

#endif
