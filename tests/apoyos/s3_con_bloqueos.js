// A relay in front of the local S3 server that refuses to delete any key naming
// "bloqueado" (403 AccessDenied, as a bucket policy would) and passes every other request
// through unchanged, Host header included, so that signatures still match.
// Usage: node s3_con_bloqueos.js <port of the S3 server>
const http = require('node:http')

const destino = Number(process.argv[2])

const server = http.createServer((request, response) => {
    const ruta = decodeURIComponent(request.url.split('?')[0])
    if (request.method === 'DELETE' && ruta.includes('bloqueado')) {
        request.resume()
        request.on('end', () => {
            response.writeHead(403, { 'Content-Type': 'application/xml' })
            response.end('<?xml version="1.0" encoding="UTF-8"?>' +
                '<Error><Code>AccessDenied</Code><Message>Access Denied</Message></Error>')
        })
        return
    }
    const salida = http.request(
        { host: '127.0.0.1', port: destino, method: request.method, path: request.url,
          headers: request.headers },
        (respuesta) => {
            response.writeHead(respuesta.statusCode, respuesta.statusMessage, respuesta.headers)
            respuesta.pipe(response)
        })
    salida.on('error', () => {
        response.writeHead(502)
        response.end()
    })
    request.pipe(salida)
})

server.listen(0, '127.0.0.1', () => {
    console.info('Relay listening on 127.0.0.1:%d', server.address().port)
})
